#pragma once
// HomeSceneCtrl: the controller of the home scene. Its first frame shows the home screen; when a
// saved battle exists it asks two frames later whether to continue it (yes loads the battle scene
// with the save, no keeps the home screen). Then it preloads the next scene of the graph.

#include "framework/scene/BaseSceneCtrl.h"
#include "framework/timer/TimerRef.h"

namespace GameTimer {
class TimeHandle;
}

class HomeSceneCtrl final : public BaseSceneCtrl {
public:
    // The resume question's answer (also reachable for tests).
    static void OnResumeAnswer(bool yes);

protected:
    void Start() override;
    void OnDisable() override;

private:
    void OnAskResumeTimer(GameTimer::TimeHandle& handle, bool stopped);
    void AskResume();

    GameTimer::TimerRef _askTimer;
};
