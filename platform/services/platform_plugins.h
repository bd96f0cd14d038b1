#pragma once

#include "platform/services/preferences_store.h"

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <QStringList>
#include <QUrl>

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
    void initialise() { if (init_) init_(); }

private:
    std::function<void()> init_;
};

// The runner's registry of platform plug-ins: one implementation per name. The
// application reaches them only through these interfaces.
class PlatformPlugins
{
public:
    static PlatformPlugins &instance();

    template <class T> void add(const QString &name, std::shared_ptr<T> plugin)
    {
        entries_[name] = Entry{std::type_index(typeid(T)), std::move(plugin)};
        order_ << name;
    }

    // The plug-in under `name`, or nullptr when there is none of that kind.
    template <class T> std::shared_ptr<T> find(const QString &name) const
    {
        auto it = entries_.find(name);
        if (it == entries_.end() || it->second.type != std::type_index(typeid(T)))
            return nullptr;
        return std::static_pointer_cast<T>(it->second.plugin);
    }

    QStringList names() const { return order_; }
    void clear()
    {
        entries_.clear();
        order_.clear();
    }

private:
    struct Entry
    {
        std::type_index type = std::type_index(typeid(void));
        std::shared_ptr<void> plugin;
    };
    std::map<QString, Entry> entries_;
    QStringList order_;
};

// Names under which the runner registers the plug-ins.
namespace PluginNames {
inline const QString DeviceInformation = QStringLiteral("device_information");
inline const QString FileChooser = QStringLiteral("file_chooser");
inline const QString StandardDirectories = QStringLiteral("standard_directories");
inline const QString Preferences = QStringLiteral("preferences");
inline const QString PdfViewer = QStringLiteral("pdf_viewer");
inline const QString LinkOpener = QStringLiteral("link_opener");
} // namespace PluginNames
