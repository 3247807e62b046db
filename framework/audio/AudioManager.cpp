/*
 * Supplies the base audio module with its players from an object pool, its mixer from the built-in
 * resources and its clips from a bundle, giving null when the pool or asset module is absent so
 * that the base plays nothing or leaves the mixer alone.
 */
#include "framework/audio/AudioManager.h"

#include "framework/asset/AssetPath.h"
#include "framework/asset/IAssetsManager.h"
#include "framework/core/App.h"
#include "framework/core/LogUtil.h"
#include "framework/pool/IObjectPoolManager.h"
#include "platform/assets/Resources.h"

namespace fw {

void AudioManager::PrepareAhead() {
    assets::Resources::PrepareAhead({kMixerPath, EngineObjectPoolAsset<AudioPlayer>::Get().Path});
}

// The base goes first because it finds assetsManager, which GetAudioMixer needs during that same
// call. It takes no player there, so the pool can follow.
void AudioManager::Initialize() {
    BaseAudioManager::Initialize();
    poolManager = App::Module<IObjectPoolManager>();
    if (poolManager) poolManager->CreateObjectPool<EngineObjectPool<AudioPlayer>>();
}

// The base lets go of its sound players before their pool is destroyed.
void AudioManager::Terminate() {
    BaseAudioManager::Terminate();
    if (poolManager) poolManager->DestroyPool<AudioPlayer>();
    poolManager = nullptr;
}

std::shared_ptr<IAudioPlayer> AudioManager::Get() {
    return poolManager ? poolManager->Get<AudioPlayer>() : nullptr;
}

void AudioManager::Recycle(std::shared_ptr<IAudioPlayer> player) {
    // The pool is keyed by the concrete type, hence the cast. A null player fails it too and ends
    // in the logged error.
    auto audioPlayer = std::dynamic_pointer_cast<AudioPlayer>(player);
    if (!audioPlayer) {
        LogUtil::LogError("非正确的AudioPlayer类型");
        return;
    }
    if (poolManager) poolManager->Recycle<AudioPlayer>(std::move(audioPlayer));
}

std::shared_ptr<audio::AudioMixer> AudioManager::GetAudioMixer() {
    return assetsManager ? assetsManager->Load<audio::AudioMixer>(kMixerPath) : nullptr;
}

std::shared_ptr<audio::AudioClip> AudioManager::GetClip(const std::string& name) {
    return assetsManager ? assetsManager->Load<audio::AudioClip>(AssetPath::AudioClipRelativePath, name)
                         : nullptr;
}

}  // namespace fw
