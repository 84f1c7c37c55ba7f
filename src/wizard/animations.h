// The animations that run on threads of their own, each started with
// StartThread and never joined.
#pragma once

#include "runtime/threads.h"

// The routines; each thread entry below runs one of them.
void SlideInPathPanel();
void SlideInRulesPanel();
void SlideInDesktopOption();
void SlideInStartMenuOption();
void SlideOutPathPanel();
void SlideOutRulesPanel();
void SlideOutDesktopOption();
void SlideOutStartMenuOption();
void FadeInInstallingCaption();
void SwapWelcomeForSlogan();
void ClimbProgress();
void FadeOutInstallingCaption();
void FadeOutProgressBar();
void ShowFinishButton();

void SlideInPathPanelThread();
void SlideInRulesPanelThread();
void SlideInDesktopOptionThread();
void SlideInStartMenuOptionThread();
void SlideOutPathPanelThread();
void SlideOutRulesPanelThread();
void SlideOutDesktopOptionThread();
void SlideOutStartMenuOptionThread();
void FadeInInstallingCaptionThread();
void SwapWelcomeForSloganThread();
void ClimbProgressThread();
void FadeOutInstallingCaptionThread();
void FadeOutProgressBarThread();
void ShowFinishButtonThread();

// Starts entry on a thread of its own. When the system can't, says so in a
// box and ends the program with 1: without the thread the wizard would
// wait on its page for good.
void StartAnimationThread(rt::ThreadEntry entry);

// Starts the four slide-ins / slide-outs in table order. A slide-out waits
// for its unit's slide-in to end, so a quick second press can't leave the
// page on screen.
void StartSlideIns();
void StartSlideOuts();

// True while the progress climb may still write the bar's position.
bool ProgressClimbRunning();
// Starts ClimbProgress, marking it running first.
void StartProgressClimb();
