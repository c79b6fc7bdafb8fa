/*
 * Fills the public fields that the size getters return as they are, so a negative width or height
 * read from a template leaves that size unset.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"

namespace engine {

void LayoutElement::ReadProperties(PropertyReader& reader) {
    reader.Read("ignoreLayout", ignoreLayout);
    reader.Read("minWidth", minWidth);
    reader.Read("minHeight", minHeight);
    reader.Read("preferredWidth", preferredWidth);
    reader.Read("preferredHeight", preferredHeight);
    reader.Read("flexibleWidth", flexibleWidth);
    reader.Read("flexibleHeight", flexibleHeight);
    reader.Read("layoutPriority", layoutPriority);
}

}  // namespace engine
