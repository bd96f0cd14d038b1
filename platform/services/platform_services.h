#pragma once

#include "platform/services/preferences_store.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

// Where the user's files and our own files live.
class StandardDirectories
{
public:
    virtual ~StandardDirectories() = default;
    virtual QString documents() const;
    virtual QString configuration() const;
    virtual QString temporary() const;
};

// Opens a link in the desktop's browser or mail program.
class LinkOpener
{
public:
    virtual ~LinkOpener() = default;
    virtual bool open(const QUrl &url);
};

// What the application may want to know of the machine.
class DeviceInformation
{
public:
    virtual ~DeviceInformation() = default;
    virtual QString operatingSystem() const;
    virtual QString hostName() const;
};

// Opens the process-wide preferences store.
class PreferencesProvider
{
public:
    virtual ~PreferencesProvider() = default;
    // Throws PreferencesError with the file's path and the reason.
    virtual std::shared_ptr<PreferencesStore> open();
};

// The native side of the PDF viewer: starts the engine once per process.
class PdfViewerNative
{
public:
    explicit PdfViewerNative(std::function<void()> init) : init_(std::move(init)) {}
    void initialise()
    {
        if (init_)
            init_();
    }

private:
    std::function<void()> init_;
};
