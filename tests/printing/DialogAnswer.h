#pragma once

#include <functional>

class QPrintDialog;

// Runs `action` on the print dialog as soon as it is shown modally, so tests
// answer it without a person.
void whenPrintDialogOpens(std::function<void(QPrintDialog&)> action);
