/*
 * Joins a fault's location and message into one text; the id shows only beside a positive row.
 */
#include "config/ContentError.h"

std::string ContentError::ToString() const {
    std::string text = file;
    if (row > 0) {
        text += " row " + std::to_string(row);
        if (id) text += " (id " + std::to_string(*id) + ")";
    }
    if (!field.empty()) text += " field " + field;
    text += ": ";
    text += message;
    return text;
}
