#pragma once
// An audio mixer: groups addressed by path ("Master", "Master/Sound") and exposed float parameters,
// levels in decibels. File kind ".mixer", JSON:
//     {"groups": ["Master", "Master/Sound", "Master/Music"],
//      "parameters": {"SoundVolume": {"group": "Master/Sound", "value": 0}, ...}}
// Silent: a parameter is only a stored value that the groups report.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/Asset.h"

namespace audio {

class AudioMixer;

class AudioMixerGroup {
public:
    const std::string& name() const { return name_; }  // the last path segment
    const std::string& path() const { return path_; }
    AudioMixer* audioMixer() const { return mixer_; }

private:
    friend class AudioMixer;
    std::string name_;
    std::string path_;
    AudioMixer* mixer_ = nullptr;
};

class AudioMixer : public assets::Asset {
public:
    struct Parameter {
        std::string group;  // the path of the group whose level it sets; may be empty
        float value = 0;
    };

    static std::shared_ptr<AudioMixer> Import(const assets::AssetFile& file);
    static std::shared_ptr<AudioMixer> Parse(std::string_view text, std::string* error = nullptr);
    static std::shared_ptr<AudioMixer> Create(std::vector<std::string> groupPaths,
                                              std::map<std::string, Parameter, std::less<>> parameters);

    AudioMixer() = default;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // The groups whose path is subPath or lies below it, in the mixer's order.
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;
    // False for a parameter the mixer does not expose.
    bool SetFloat(std::string_view name, float value);
    bool GetFloat(std::string_view name, float& value) const;
    // The level the exposed parameters give a group, in dB (0 when none sets it).
    float GroupLevel(const AudioMixerGroup& group) const;

private:
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::map<std::string, Parameter, std::less<>> parameters_;
};

}  // namespace audio
