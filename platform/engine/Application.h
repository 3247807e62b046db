#pragma once
// What the engine says about where it runs. The headless engine runs outside the editor unless a
// developer's start says otherwise (pickthree --editor).
namespace engine {

class Application {
public:
    // The engine's "running in the editor" flag; off by default.
    static bool isEditor();
    static void SetEditor(bool editor);
};

}  // namespace engine
