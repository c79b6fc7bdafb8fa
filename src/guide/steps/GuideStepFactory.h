#pragma once
// GuideStepFactory: the step of a flow with a given id, built from its Conf_Guide_Guide row by
// the row's kind. Null when there is no such row, and for StageFinish and kinds outside the
// enumeration (content faults: logged).

#include <memory>

class BaseStep;
class GuideFlow;

class GuideStepFactory {
public:
    static std::shared_ptr<BaseStep> GetStep(const std::shared_ptr<GuideFlow>& flow, int stepID);
};
