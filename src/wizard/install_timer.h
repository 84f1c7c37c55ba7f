// The install timer: the install itself, then the finish animations.
#pragma once

void OnInstallTimer();
