/*
 * Holds the application icon as XPM text, the image format in which strings describe the picture:
 * first the sizes, then the colours, then the pixels row by row. The first string announces 32
 * columns, 32 rows, 7 colours and 1 character per pixel, so a new colour or a changed size must be
 * entered there as well. The colour None leaves the pixels at the rounded corners transparent.
 */
#include "res/IconArt.h"

namespace {

// 32 x 32: a revenue line and a cost line meeting at a red break-even mark.
const char* const kIcon[] = {"32 32 7 1",
                             ". c None",
                             "o c #1F4E79",
                             "b c #2E75B6",
                             "w c #FFFFFF",
                             "k c #000000",
                             "u c #1F5FD0",
                             "r c #D01010",
                             "..oooooooooooooooooooooooooooo..",
                             ".obbbbbbbbbbbbbbbbbbbbbbbbbbbbo.",
                             "obbbbbbbbbbbbbbbbbbbbbbbbbbbbbbo",
                             "obbbbbbbbbbbbbbbbbbbbbbbbbbbbbbo",
                             "obbbbbbbbbbbbbbbbbbbbbbbbbbbbbbo",
                             "obbbbwwwwwwwwwwwwwwwwwwwwwkwbbbo",
                             "obbbbwkwwwwwwwwwwwwwwwwwwkkwbbbo",
                             "obbbbwkwwwwwwwwwwwwwwwwwkkwwbbbo",
                             "obbbbwkwwwwwwwwwwwwwwwwkkuuwbbbo",
                             "obbbbwkwwwwwwwwwwwwwwwkkuuuwbbbo",
                             "obbbbwkwwwwwwwwwwwwwwrruuwwwbbbo",
                             "obbbbwkwwwwwwwwwwwuukrrwwwwwbbbo",
                             "obbbbwkwwwwwwwwwuuukkrrwwwwwbbbo",
                             "obbbbwkwwwwwwuuuuukkwrrwwwwwbbbo",
                             "obbbbwkwwwwuuuuuwkkwwrrwwwwwbbbo",
                             "obbbbwkwwuuuuwwwkkwwwrrwwwwwbbbo",
                             "obbbbwkuuuuwwwwkkwwwwrrwwwwwbbbo",
                             "obbbbwkuuwwwwwkkwwwwwrrwwwwwbbbo",
                             "obbbbwkwwwwwwkkwwwwwwrrwwwwwbbbo",
                             "obbbbwkwwwwwkkwwwwwwwrrwwwwwbbbo",
                             "obbbbwkwwwwkkwwwwwwwwrrwwwwwbbbo",
                             "obbbbwkwwwkkwwwwwwwwwrrwwwwwbbbo",
                             "obbbbwkwwkkwwwwwwwwwwrrwwwwwbbbo",
                             "obbbbwkwkkwwwwwwwwwwwrrwwwwwbbbo",
                             "obbbbwkkkwwwwwwwwwwwwrrwwwwwbbbo",
                             "obbbbwkkkkkkkkkkkkkkkkkkkkkkbbbo",
                             "obbbbbbbbbbbbbbbbbbbbbbbbbbbbbbo",
                             "obbbbbbbbbbbbbbbbbbbbbbbbbbbbbbo",
                             "obbbbbbbbbbbbbbbbbbbbbbbbbbbbbbo",
                             "obbbbbbbbbbbbbbbbbbbbbbbbbbbbbbo",
                             ".obbbbbbbbbbbbbbbbbbbbbbbbbbbbo.",
                             "..oooooooooooooooooooooooooooo.."};

}  // namespace

// The span covers 40 strings: the sizes, 7 colours and 32 rows. Its length comes from the array,
// so it follows when lines are added or removed. The array has static storage and is filled with
// literals before any code runs, so the span can be fetched during start-up and stays valid until
// the program ends.
std::span<const char* const> ApplicationIconXpm() { return kIcon; }
