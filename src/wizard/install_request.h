// What the user confirmed with an accepted "安装". The folder chain, the
// payload, both shortcuts and the finish's start use it; the second page's
// units may still be given input afterwards and must not change the install.
#pragma once

#include <string>

struct InstallRequest {
  std::string folder;  // the install folder, as checked at the request
  bool desktopLink = false;
  bool startMenuLink = false;
};

// Keeps the request and shuts the second page's input (the folder box,
// "浏览", the agreement and both options): the page is left, though it still
// slides out. Window's thread.
void AcceptInstallRequest(const InstallRequest& request);

// The accepted request; empty before one was accepted.
const InstallRequest& AcceptedInstallRequest();
