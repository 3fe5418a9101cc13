// A program linked statically loads no shared objects. ICU's portability layer refers to dlopen
// for its plugins alone, and Debian builds ICU without them; led here by the linker's --wrap, that
// reference no longer draws in glibc's static dlopen, nor its warning at every static link.
extern "C" void* __wrap_dlopen(const char* file, int mode) { return nullptr; }
