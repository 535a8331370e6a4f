#pragma once
// What the program and its PDF helper say to each other over the helper's standard input and
// output, a local socket: one line of text for each request and each answer, words separated by
// spaces. The pixels of a drawn page come in a memory file handed over with their answer line,
// sealed against any change, so that they are not copied through the socket.
//
//   started as   plumaro-pdfhelper <memory cap in bytes> <path of the PDF>
//   first says   "pages N"                    the file is open, with N pages offered
//                "unreadable"                 the file is no PDF it can open
//   asked        "box P"                      answers "box x y width height" (all 0 for no box)
//   asked        "draw P W H FLAGS"           answers "pixels W H FORMAT BYTES_PER_LINE" with
//                                             the memory file of H * BYTES_PER_LINE bytes, or
//                                             "failed"
//
// FLAGS are QtPdf's render flags as a number, FORMAT a QImage format as a number. The helper
// ends when its input ends.

namespace PdfHelperProtocol {
inline constexpr const char* kPages = "pages";
inline constexpr const char* kUnreadable = "unreadable";
inline constexpr const char* kBox = "box";
inline constexpr const char* kDraw = "draw";
inline constexpr const char* kPixels = "pixels";
inline constexpr const char* kFailed = "failed";
// No more pages than this are offered: what a document keeps per page stays within a fixed
// budget, whatever count a file claims.
inline constexpr int kMaxPages = 65536;
}  // namespace PdfHelperProtocol
