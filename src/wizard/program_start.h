// How the program's parts meet at start-up.
#pragma once

// Initialises the runtime with the wizard's window definition and the kit's
// skinned window; once, before the window is built (the program's start
// routine, and the tests).
void InitWizardRuntime();
