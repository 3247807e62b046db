/*
 * Builds a mixer from JSON and answers queries about its groups and parameters. Import passes the
 * text to Parse, which reads it into plain records and converts them for Create, where the groups
 * are made. Groups and parameters are linked only by path text, compared when a level is asked
 * for, so a parameter may name a group that does not exist.
 */
#include "platform/audio/AudioMixer.h"

#include "lang/Json.h"
#include "platform/engine/Debug.h"

namespace audio {

namespace {
struct ParameterData {
    std::string group;
    float value = 0;
};
JSON_RECORD(ParameterData, group, value);

struct MixerData {
    std::vector<std::string> groups;
    std::map<std::string, ParameterData> parameters;
};
JSON_RECORD(MixerData, groups, parameters);
}  // namespace

std::shared_ptr<AudioMixer> AudioMixer::Import(const assets::AssetFile& file) {
    if (file.extension != ".mixer") return nullptr;
    std::string error;
    auto mixer = Parse(file.bytes, &error);
    if (!mixer) engine::Debug::LogError("AudioMixer " + file.path + ": " + error);
    return mixer;
}

std::shared_ptr<AudioMixer> AudioMixer::Parse(std::string_view text, std::string* error) {
    std::optional<MixerData> data = lang::json::Read<MixerData>(text, error);
    if (!data) return nullptr;
    std::map<std::string, Parameter, std::less<>> parameters;
    for (auto& [name, parameter] : data->parameters)
        parameters[name] = Parameter{parameter.group, parameter.value};
    return Create(std::move(data->groups), std::move(parameters));
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::vector<std::string> groupPaths,
                                               std::map<std::string, Parameter, std::less<>> parameters) {
    auto mixer = std::make_shared<AudioMixer>();
    for (std::string& path : groupPaths) {
        auto group = std::make_unique<AudioMixerGroup>();
        auto slash = path.rfind('/');
        // The name is taken before the path is moved away: "Master/Sound" gives "Sound", and a
        // path without a slash is its own name.
        group->name_ = slash == std::string::npos ? path : path.substr(slash + 1);
        group->path_ = std::move(path);
        // A plain back pointer: the mixer owns its groups and cannot be copied, so a group is
        // valid only as long as its mixer lives.
        group->mixer_ = mixer.get();
        mixer->groups_.push_back(std::move(group));
    }
    mixer->parameters_ = std::move(parameters);
    return mixer;
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    std::vector<AudioMixerGroup*> found;
    for (const auto& group : groups_) {
        std::string_view path = group->path();
        // The slash check keeps matches to whole segments: for "Master", "Master/Sound" matches
        // because character 6 is a slash, but "MasterBus" does not. The size test keeps that index
        // in range.
        bool below = path.size() > subPath.size() && path.substr(0, subPath.size()) == subPath &&
                     path[subPath.size()] == '/';
        if (path == subPath || below) found.push_back(group.get());
    }
    return found;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    it->second.value = value;
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    value = it->second.value;
    return true;
}

float AudioMixer::GroupLevel(const AudioMixerGroup& group) const {
    // When several parameters name the same group, the first in name order decides; their values
    // are not added up.
    for (const auto& [name, parameter] : parameters_)
        if (parameter.group == group.path()) return parameter.value;
    return 0;
}

}  // namespace audio
