#pragma once
// How the program's memory allocator treats picture-sized blocks. Every redraw after a document
// is opened, or after every look has changed, makes and drops several pictures of up to a few
// megabytes per annotation. By default the C library maps each such block on its own and hands
// it back to the system when it is freed, so the next picture is faulted in again page by page;
// this keeps freed picture memory for the next pictures instead.
//
// The system gives memory in pages faulted in one at a time, and on some machines (virtual ones
// above all) a fault costs far more than filling its page: the pixels of a picture of a few
// megabytes and more, and a photograph's bytes, are taken in large pages where the system gives
// them on request.

#include <QImage>

#include <cstddef>

// Call once at start-up, before the first picture is made. Does nothing where the C library
// offers no such setting.
void KeepPictureMemoryForReuse();

// A new image of width x height pixels, its pixels not set; null when it cannot be made.
QImage NewPictureImage(int width, int height, QImage::Format format);
// The same with every byte of its pixels 0: a picture of its own mapping is so already, at no
// cost. Qt converts an image to a format no wider in place only where it allocated its pixels
// itself: one to be converted so is not mapped, and is blanked with its pixels in large pages.
QImage NewBlankPictureImage(int width, int height, QImage::Format format, bool convertedInPlace = false);
// Asks for large pages for the memory of a block about to be filled: those wholly inside it.
void AskForLargePages(void* start, std::size_t length);
