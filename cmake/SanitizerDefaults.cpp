// Settings of the sanitizers for every program of the sanitizer build that runs Qt: they read
// them from these functions at start.

// Leaks inside system libraries that Qt loads; they are not ours to mend.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libfontconfig.so\n";
}

extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }
