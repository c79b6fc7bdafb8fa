/*
 * Turns a text id into a string: row lookup, column choice by language, placeholder filling, then
 * space widening for Chinese. The language is one unlocked variable shared by all callers, and a
 * change affects later lookups only.
 */
#include "config/LanguageMagr.h"

#include "config/ConfigData/Conf_Language.h"
#include "config/TablestoreSingle.h"
#include "engine/core/GlobalState.h"

using ConfigData::Conf_Language;
using ConfigData::Conf_Language_Struct;

namespace {

TextLanguage currentLanguage = TextLanguage::Chinese;

}  // namespace

void LanguageMagr::SetLanguage(TextLanguage language) {
    engine::GlobalState::Register(&ResetState);
    currentLanguage = language;
}

void LanguageMagr::ResetState() { currentLanguage = TextLanguage::Chinese; }

TextLanguage LanguageMagr::Language() { return currentLanguage; }

std::string LanguageMagr::Id2TextList(int id, std::span<const std::string> parArr) {
    const Conf_Language* table = ConfigData::TablestoreSingle<Conf_Language>::ins();
    const Conf_Language_Struct* row = table != nullptr ? table->Item(id) : nullptr;
    // An unavailable table and an unknown id give the same marker, e.g. [T:42].
    if (row == nullptr) return TextFormat::Format("[T:{0}]", id);

    const bool english = currentLanguage == TextLanguage::English;
    const std::string& raw = english ? row->textEN() : row->textCN();
    const std::string text = parArr.empty() ? raw : TextFormat::FormatList(raw, parArr);
    if (english) return text;
    static constexpr std::string_view ideographicSpace = "\xE3\x80\x80";
    std::string result;
    result.reserve(text.size());
    // Spaces from arguments are widened too. Working bytewise is sound because multibyte UTF-8
    // characters contain no 0x20; "a b" grows from 3 bytes to 5.
    for (char c : text) {
        if (c == ' ') result += ideographicSpace;
        else result += c;
    }
    return result;
}
