#pragma once

#include <QStringList>
#include <map>
#include <memory>
#include <typeindex>

// The runner's registry of platform plug-ins: one implementation per name, each behind
// its interface (platform_services.h). Start-up binds them into the application's
// ServiceRegistry; nothing else reads them.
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
