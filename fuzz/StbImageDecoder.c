/* The decoder of Debian's stb_image.h, compiled into the picture fuzz target; its
 * definitions take the place of those of the shared library the program links. */
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
