#pragma once
// A deflate stream (RFC 1951) made for the rows of a picture, several times faster than zlib's
// fastest level on the game's screens: a byte is matched only against the byte one pixel back
// and the byte one row up (runs of a flat colour, rows like the last), found without hashing,
// and everything is written with the format's fixed codes. A flat screen packs about as small
// as zlib's; noise packs worse.
#include <cstddef>
#include <vector>

namespace eng {

// Appends data deflated to out: pixel and row are the distances in bytes to the same byte of
// the pixel before and of the row above. Ends the stream when last; else ends on a whole
// byte with an empty stored block (as zlib's sync flush), so that the pieces of a picture
// deflated apart make one stream laid end to end.
void DeflatePicture(const unsigned char* data, size_t size, size_t pixel, size_t row, bool last,
                    std::vector<unsigned char>& out);

}  // namespace eng
