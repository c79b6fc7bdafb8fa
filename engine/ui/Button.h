#pragma once
// Button: a Selectable that reports a click (a press released over it, with the primary button,
// without a drag in between) through onClick while it is active and interactable.
//
// Template properties: those of Selectable. Listeners are bound in code (screens' creation hooks).

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // Clicks it from code (the enter key on the battle screen, tests): the same rules as a press.
    void Press();
};

}  // namespace engine
