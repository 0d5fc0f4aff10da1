// The leaks the leak checker of a sanitizer build passes over, each in a library outside the
// program: the checker asks for this list by this name.
extern "C" const char* __lsan_default_suppressions();

extern "C" const char* __lsan_default_suppressions() {
  // fontconfig keeps its configuration and font cache for the life of the process and frees
  // them only at FcFini, which Qt does not call.
  return "leak:libfontconfig.so\n";
}
