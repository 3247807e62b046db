/*
 * Holds the one process-wide hook through which node singletons copy a template into the scene.
 */
#include "framework/singleton/NodeSingleton.h"

namespace fw {

namespace {
NodeSingletonCreator::TemplateInstantiator& Instantiator() {
    static NodeSingletonCreator::TemplateInstantiator instantiator;
    return instantiator;
}
}  // namespace

void NodeSingletonCreator::SetTemplateInstantiator(TemplateInstantiator instantiator) {
    Instantiator() = std::move(instantiator);
}

engine::GameObject* NodeSingletonCreator::InstantiateTemplate(const std::string& path) {
    const TemplateInstantiator& instantiator = Instantiator();
    // Calling an empty std::function throws, so without a hook the answer is nullptr and
    // CreateNodeSingleton tries its next path.
    return instantiator ? instantiator(path) : nullptr;
}

}  // namespace fw
