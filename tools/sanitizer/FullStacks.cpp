// The sanitizer build's game records every allocation's whole stack. The
// quick unwinder follows frame pointers and stops at the first library built
// without them (the GL driver, Allegro's sound modules), leaving stacks that
// name no library; the suppressions (leak-suppressions.txt) need the frames
// below. The game allocates at start and never per tick, so the slower
// unwinder costs it nothing that shows.
extern "C" const char* __asan_default_options();

extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}
