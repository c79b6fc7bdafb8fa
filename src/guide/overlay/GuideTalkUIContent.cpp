/*
 * Builds the talk bubble's request, turning the step's text id into text at once; a null step
 * gives an empty text.
 */
#include "guide/overlay/GuideTalkUIContent.h"

#include <utility>

#include "config/LanguageMagr.h"
#include "guide/steps/TalkStep.h"

GuideTalkUIContent::GuideTalkUIContent(const std::shared_ptr<TalkStep>& step)
    : Step(step), Content(step ? LanguageMagr::Id2Text(step->Data().content()) : std::string()) {}

GuideTalkUIContent::GuideTalkUIContent(std::string content) : Content(std::move(content)) {}
