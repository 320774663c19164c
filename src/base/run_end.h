// The one way a run ends early: fatal_error and io_stop throw RunEnd, and the
// run sequence catches it and returns its status as the exit status.
#pragma once

namespace chain65 {

struct RunEnd {
  int status;
};

} // namespace chain65
