/*
 * Keeps one window per key and turns calls by key into calls on that window. Showing goes through
 * Obtain, which finds, makes or replaces the window, then uiRoot for its parent and Reopen for
 * data, layer and animation; closing goes through CloseStep. In Navigation mode both leave a
 * record of the opposite step, which Back pops and carries out. Records hold raw window pointers,
 * so they have to go when the window does. Initialize comes first, because it builds the layers
 * that windows are parented to.
 */
#include "framework/ui/canvas/BaseUIManager.h"

#include <algorithm>

#include "framework/core/App.h"
#include "framework/pool/ObjectPool.h"
#include "framework/ui/IUIAnimation.h"
#include "framework/ui/canvas/BaseUIWindow.h"

namespace fw {

void BaseUIManager::Initialize() {
    allUI.clear();
    navigationDatas.clear();
    uiRoot.Initialize();
    // The pool is optional: without the module, Record allocates its steps itself and nothing is
    // recycled.
    objectPoolManager = App::Module<IObjectPoolManager>();
    if (objectPoolManager) objectPoolManager->CreateObjectPool<ObjectPool<NavigationData>>();
}

IUIWindow* BaseUIManager::Find(std::string_view key) const {
    for (const auto& [name, ui] : allUI)
        if (name == key) return ui.get();
    return nullptr;
}

IUIWindow* BaseUIManager::Obtain(const UIWindowType& type) {
    for (auto& [name, ui] : allUI) {
        if (name != type.key) continue;
        auto* base = dynamic_cast<BaseUIWindow*>(ui.get());
        // A window of another class, or one never bound to an object, does not count as destroyed
        // and is returned as it is.
        if (!base || !base->IsDestroyedWindow()) return ui.get();
        // Destroyed: a fresh window takes its place, and no recorded step points at the old one.
        IUIWindow* old = ui.get();
        std::erase_if(navigationDatas, [old](const auto& record) { return record->UI == old; });
        // The new window exists before the assignment frees the old one, so their addresses differ
        // and a callback from Later still waiting for the old window does nothing.
        ui = CreateUI(type);
        return ui.get();
    }
    allUI.emplace_back(type.key, CreateUI(type));
    return allUI.back().second.get();
}

void BaseUIManager::PreloadWindow(const UIWindowType& type) {
    if (Find(type.key)) return;  // one window per class
    allUI.emplace_back(type.key, CreateUI(type));
}

bool BaseUIManager::IsOpenWindow(std::string_view key) const {
    IUIWindow* ui = Find(key);
    return ui && ui->IsOpen();
}

void BaseUIManager::SetWindowSiblingIndex(std::string_view key, int siblingIndex) {
    if (IUIWindow* ui = Find(key)) ui->SetSiblingIndex(siblingIndex);
}

void BaseUIManager::SetWindowAlpha(std::string_view key, float alpha) {
    if (IUIWindow* ui = Find(key)) ui->SetAlpha(alpha);
}

void BaseUIManager::LockWindow(std::string_view key, bool isLock) {
    if (IUIWindow* ui = Find(key)) ui->Lock(isLock);
}

void BaseUIManager::DestroyWindow(std::string_view key) {
    // The entry stays in allUI. Once the object is gone, the next ShowWindow of that type lets
    // Obtain put a fresh BaseUIWindow in its place.
    if (IUIWindow* ui = Find(key)) ui->Destroy();
}

void BaseUIManager::SetAllAlpha(float alpha) {
    for (auto& [name, ui] : allUI) ui->SetAlpha(alpha);
}

void BaseUIManager::LockAll(bool isLock) {
    for (auto& [name, ui] : allUI) ui->Lock(isLock);
}

void BaseUIManager::DestroyAll() {
    for (auto& [name, ui] : allUI) ui->Destroy();
}

void BaseUIManager::Clear() {
    // Destroy works through the window objects, so it has to run before the list frees them.
    DestroyAll();
    allUI.clear();
    for (auto& record : navigationDatas)
        if (objectPoolManager) objectPoolManager->Recycle(record);
    navigationDatas.clear();
}

void BaseUIManager::CloseAll() {
    for (auto& [name, ui] : allUI) CloseStep(ui.get(), NavigationMode::None);
}

std::function<void()> BaseUIManager::Later(std::string key, IUIWindow* ui, std::function<void(IUIWindow*)> f) {
    // An animation can end after the manager or the window is gone. The weak token is tested
    // first, since Find needs a live manager; ui is only compared as a pointer until it proves to
    // be still listed under key.
    std::weak_ptr<bool> alive = alive_;
    return [this, alive, key = std::move(key), ui, f = std::move(f)] {
        if (alive.lock() && Find(key) == ui) f(ui);
    };
}

void BaseUIManager::Record(IUIWindow* ui, UICommand command, UILayer layer, std::any data) {
    std::shared_ptr<NavigationData> record =
        objectPoolManager ? objectPoolManager->Get<NavigationData>() : nullptr;
    if (!record) record = std::make_shared<NavigationData>();
    record->UI = ui;
    record->Command = command;
    record->Layer = layer;
    record->Data = std::move(data);
    navigationDatas.push_back(std::move(record));
    // The 65th step pushes out the first, so at most 64 remain and Back can undo no further than
    // that.
    while (navigationDatas.size() > MaxNavigation) {
        if (objectPoolManager) objectPoolManager->Recycle(navigationDatas.front());
        navigationDatas.pop_front();
    }
}

void BaseUIManager::Reopen(IUIWindow* ui, UILayer layer, std::any data) {
    // Data and layer are in place before Show, so the window already has them when its object
    // becomes active.
    ui->SetData(std::move(data));
    ui->SetLayer(layer);
    ui->Show();
    if (auto* animated = dynamic_cast<IUIAnimation*>(ui)) {
        // Input stays locked while the animation plays; its end callback unlocks the window.
        ui->Lock(true);
        std::string key;
        for (auto& [name, w] : allUI)
            if (w.get() == ui) key = name;
        animated->ShowAnimation(lang::Action(Later(key, ui, [](IUIWindow* w) { w->Lock(false); })));
    }
}

void BaseUIManager::ShowWindow(const UIWindowType& type, std::any data, int siblingIndex, UILayer layer,
                               NavigationMode mode) {
    IUIWindow* ui = Obtain(type);
    uiRoot.AddToLayer(layer, ui);
    // The index counts among the children of the layer, so the parent must be set first.
    ui->SetSiblingIndex(siblingIndex);
    // data is copied here because the record below needs it too; only that last use may move it.
    Reopen(ui, layer, data);
    if (mode == NavigationMode::Navigation) Record(ui, UICommand::Close, layer, std::move(data));
}

void BaseUIManager::CloseStep(IUIWindow* ui, NavigationMode mode) {
    if (!ui) return;
    if (auto* animated = dynamic_cast<IUIAnimation*>(ui)) {
        ui->Lock(true);
        std::string key;
        for (auto& [name, w] : allUI)
            if (w.get() == ui) key = name;
        // The object stays active until the animation ends, so IsOpenWindow can still be true
        // right after CloseWindow.
        animated->CloseAnimation(lang::Action(Later(key, ui, [](IUIWindow* w) {
            w->Lock(false);
            w->Close();
        })));
    } else {
        ui->Close();
    }
    if (mode == NavigationMode::Navigation) Record(ui, UICommand::Open, ui->Layer(), ui->Data());
}

void BaseUIManager::CloseWindow(std::string_view key, NavigationMode mode) { CloseStep(Find(key), mode); }

// Showing A and then B in Navigation mode leaves Close A, Close B. One Back closes B and leaves
// Close A; a second closes A, and a third finds the stack empty and does nothing.
void BaseUIManager::Back() {
    if (navigationDatas.empty()) return;
    std::shared_ptr<NavigationData> record = std::move(navigationDatas.back());
    navigationDatas.pop_back();
    if (record->Command == UICommand::Close) {
        // Mode None keeps the undo itself off the stack; otherwise the next Back would only
        // reverse this one.
        CloseStep(record->UI, NavigationMode::None);
    } else if (record->UI) {
        record->UI->SetSiblingIndex(-1);
        Reopen(record->UI, record->Layer, record->Data);
    }
    // Given back last, because the record's window, layer and data are read until here.
    if (objectPoolManager) objectPoolManager->Recycle(record);
}

}  // namespace fw
