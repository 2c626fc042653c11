#pragma once

#include <map>
#include <optional>
#include <string>

namespace qmgamewrapper {

/// The host's build settings: texts of the application descriptor, one `description` `text`
/// element per three-letter key (in its `lang` attribute). Read once at start-up; every part
/// of the host asks by key. Keys compare exactly; a key given twice keeps its last value.
class ALSettings {
public:
    /// Reads the settings from descriptor text, replacing any read before. A descriptor that
    /// is not XML leaves no settings, with a log line.
    static void loadXML(const std::string& descriptor);
    /// Reads the application folder's descriptor file.
    static void loadDescriptor();

    /// The value of a key, or none.
    static std::optional<std::string> getSetting(const std::string& key);
    /// The value of one name in a list of pairs ("name,value;name,value"), or none.
    static std::optional<std::string> getSubSetting(const std::string& key,
                                                    const std::string& name);
    /// Every setting read, by key.
    static const std::map<std::string, std::string>& settings();

    /// The descriptor's text with its own namespace (and the prefix "aaa") taken out, so its
    /// elements and attributes read by their plain names.
    static std::string stripXMLNamespaces(const std::string& xml);

    /// The store package-id prefix the runtime puts before the application id.
    static constexpr const char* packagePrefix = "com.tembrik.";
    /// The descriptor's `id`: the app's package id without its prefix.
    static std::string applicationId;
    /// The descriptor's `initialWindow` `renderMode`.
    static std::string renderMode;
};

}  // namespace qmgamewrapper
