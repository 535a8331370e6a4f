#pragma once
// How the program's memory allocator treats picture-sized blocks. Every redraw after a document
// is opened, or after every look has changed, makes and drops several pictures of up to a few
// megabytes per annotation. By default the C library maps each such block on its own and hands
// it back to the system when it is freed, so the next picture is faulted in again page by page;
// this keeps freed picture memory for the next pictures instead.

// Call once at start-up, before the first picture is made. Does nothing where the C library
// offers no such setting.
void KeepPictureMemoryForReuse();
