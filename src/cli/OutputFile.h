// A file the command line writes, put in place only when complete.
#pragma once

#include <string>
#include <string_view>

namespace vorta {

// Puts bytes into file_name as a whole: a temporary file beside it is written and reaches the disk,
// then is renamed over file_name, and the folder's entry is synced; an earlier file's permissions
// stay. 0, or the errno value of the
// step that failed: before the rename file_name is as it was and no temporary file is left; only
// a failing sync of the folder comes after the new file is in place.
int ReplaceOutputFile(const std::string& file_name, std::string_view bytes);

}  // namespace vorta
