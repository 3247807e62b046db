#pragma once
// Queues an event on the game's event bus, for delivery at its next drain.
#include <any>

namespace game {

void QueueEvent(int key);
void QueueEvent(int key, std::any args);

}  // namespace game
