// The wizard's event handlers, bound to units in the window definition.
#pragma once

#include <cstdint>

void OnWindowCreated();
[[noreturn]] void OnWindowClosing();
void OnRulesCaptionEnter(int32_t, int32_t);
void OnRulesCaptionLeave(int32_t, int32_t);
void OnBrowseClick();
void OnMainButtonClick();
[[noreturn]] void OnFinishClick();
void OnStartTimer();
void OnDotsTimer();
void OnInstallTimer();
