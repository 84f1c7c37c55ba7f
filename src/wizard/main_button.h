// The main button: from the first page to the second, then the install
// request.
#pragma once

void OnMainButtonClick();
