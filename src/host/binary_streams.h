// Standard streams that carry bytes as they are. On Windows the C library
// opens them in text mode, which turns LF into CR LF on output and ends the
// input at a Ctrl-Z; a simulated program's bytes must pass unchanged.
#pragma once

namespace chain65 {

// Puts standard input, output and error into binary mode (nothing to do
// where streams are bytes already).
void use_binary_standard_streams();

} // namespace chain65
