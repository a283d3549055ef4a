// Writes the program icon as a PNG for installation: quinterra_make_icon FILE [SCALE].
#include "app/ProgramIcon.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/PngWriter.h"

#include <charconv>
#include <iostream>
#include <string_view>

// Checks the arguments, enlarges the built-in icon in memory by a whole factor and writes the
// result to the named file. Exit code 2 means wrong arguments, 1 that the picture could not be
// made or written.
int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: quinterra_make_icon FILE [SCALE]\n";
        return 2;
    }
    int scale = 1;
    if (argc == 3) {
        const std::string_view text = argv[2];
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), scale);
        // Parsing stops at the first character that is no digit, so "4x" yields 4 and only the end
        // check refuses it.
        if (ec != std::errc{} || end != text.data() + text.size() || scale < 1 || scale > 16) {
            std::cerr << "quinterra_make_icon: SCALE is a whole number from 1 to 16\n";
            return 2;
        }
    }
    const auto icon = quinterra::CreateProgramIcon();
    const int size = quinterra::kProgramIconSize * scale;
    const auto scaled = quinterra::Bitmap::Create(size, size);
    if (!icon || !scaled) {
        std::cerr << "quinterra_make_icon: cannot make the picture\n";
        return 1;
    }
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Integer division repeats each icon pixel over a square block: at scale 4, columns 4
            // to 7 all read icon column 1.
            scaled->SetPixel(x, y, icon->Pixel(x / scale, y / scale));
        }
    }
    if (const std::error_code error = quinterra::WritePng(*scaled, argv[1])) {
        std::cerr << "quinterra_make_icon: cannot write " << argv[1] << ": " << error.message()
                  << "\n";
        return 1;
    }
    return 0;
}
