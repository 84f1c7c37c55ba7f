// The install: folder chain, payload files, shortcuts, finish.
#pragma once

// Creates every folder of the install folder's path below its first piece.
void CreateFolderChain();

// Starts the three finish animations.
void StartFinishAnimations();
