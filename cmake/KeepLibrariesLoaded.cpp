// Linked into every program of the sanitizer build only.
//
// LeakSanitizer names the frames of a leak when the process exits. A library
// unloaded before then (Mesa's GL driver goes when the last GL context does)
// leaves its frames unnamed, and an unnamed frame matches no suppression: a
// leak inside the driver could then be neither listed as not ours nor told
// apart from one that is. Keeping every library loaded until exit names them
// all. The program's own dlclose comes before the C library's (and before
// the sanitizer's interceptor) for every library that calls it.
//
// The handle stays valid and its reference is kept, which is what a library
// that is never unloaded looks like to its caller; nothing in Zorvik relies
// on code being unloaded.
extern "C" __attribute__((visibility("default"))) int dlclose(void *)
{
    return 0;
}
