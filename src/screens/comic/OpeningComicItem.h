#pragma once
// OpeningComicItem: one panel of the opening comic, a component on the root of the panel
// template ("View/OverView/OpeningComicItem") next to its Image. SetData shows the row's picture
// from the opening comic atlas at its native size at the row's start position; Show slides it to
// its end position (with the row's easing) and flashes it; Close slides it back and destroys the
// panel when its move time has passed.

#include "engine/core/Routine.h"
#include "engine/core/Weak.h"
#include "engine/scene/Node.h"

namespace ConfigData {
class Conf_OpeningComic_Struct;
}
namespace engine {
class Image;
}

class OpeningComicItem : public engine::Component {
public:
    engine::Weak<engine::Image> image;
    // The panel's row (rows live as long as their table: the whole run).
    const ConfigData::Conf_OpeningComic_Struct* Data = nullptr;

    void SetData(const ConfigData::Conf_OpeningComic_Struct& data);
    // Move in, wait the move time, then flash m_flashesCount times over m_flashesTime.
    engine::Routine Show();
    void Close();

protected:
    void Awake() override;
};
