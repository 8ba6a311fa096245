// A file the command line writes, put in place only when complete.
#pragma once

#include <string>
#include <string_view>

namespace vorta {

// What ReplaceOutputFile and OutputFileRefusal return for a target that exists and is no regular
// file (a device, a FIFO, a folder), which is never replaced.
inline constexpr int kNotARegularFile = -1;

// Whether file_name may get a new file, looked at before anything is drawn for it: 0 when it is
// missing from a folder that exists, or is a regular file the user may write (for root: one that
// someone may write), links followed; else kNotARegularFile or the errno value that says why not.
int OutputFileRefusal(const std::string& file_name);

// Puts bytes into file_name as a whole: a temporary file beside it is written and reaches the disk,
// then is renamed over file_name, and the folder's entry is synced; an earlier file's permissions
// stay. A symbolic link is written through, to the file it names. A target that OutputFileRefusal
// refuses is left as it is. 0 once the new file is in place (even when the folder's sync then
// fails); else kNotARegularFile or the errno value of the step that failed, with file_name as it
// was and no temporary file left.
int ReplaceOutputFile(const std::string& file_name, std::string_view bytes);

}  // namespace vorta
