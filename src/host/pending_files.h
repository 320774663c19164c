// The new files of outputs not yet moved into place (Host::create_beside),
// which a keyboard break removes: the process then ends at once, and its
// handler may do no more than remove them. The list is the process's, as a
// keyboard break is; a path too long for a slot, or one beyond the slots,
// is left behind.
#pragma once

#include <string>

namespace chain65 {

// Adds `path` to the files a keyboard break removes.
void hold_pending_file(const std::string &path);
// Takes `path` off that list again.
void drop_pending_file(const std::string &path);
// Calls `remove` on each file of the list; safe in a signal handler.
void remove_pending_files(void (*remove)(const char *path));

} // namespace chain65
