// Linked into the programs of the asan preset only. A leak report can name the library a leak
// comes from only while that library is loaded, and the system's graphics driver (Mesa's
// software driver under xvfb) is unloaded when the window closes: here no library is ever
// unloaded, so what the system libraries keep stays reachable and named.
extern "C" int dlclose(void*) { return 0; }
