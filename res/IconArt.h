// The application icon, drawn for this program.
#pragma once

#include <span>

std::span<const char* const> ApplicationIconXpm();
