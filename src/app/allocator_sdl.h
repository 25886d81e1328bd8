// How the process's allocator treats the memory that the GL driver frees every frame.
#pragma once

// Keeps freed memory in the process for reuse. A software GL driver allocates and frees
// megabytes of vertex and scene buffers each frame; by default the C library hands them
// back to the kernel at once, and every frame pays to fault them in and clear them again.
// Call once, before the window opens.
void keep_freed_memory();
