// Feeds arbitrary bytes to the plan reader, the population read-back and
// the picture, and checks what must hold for every input: either a reason
// it is not a drawable plan, or one SVG document; populations in ascending
// order, each once; and no crash, hang or sanitizer report on the way.

#include "picture.hpp"
#include "plan_text.hpp"
#include "read_back.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const plan_reading reading = read_plan(text);
    if (!reading.error.empty())
        return 0;
    const std::vector<population_fit> fitting = read_population(reading.plan).fitting;
    if (std::adjacent_find(fitting.begin(), fitting.end(),
                           [](const population_fit& a, const population_fit& b) {
                               return a.population >= b.population;
                           }) != fitting.end()) {
        (void)std::fprintf(stderr, "picture_fuzz: populations out of order for input:\n%.*s\n",
                           static_cast<int>(size), text.data());
        std::abort();
    }
    const picture drawn = draw_plan(reading.plan);
    const std::string_view svg = drawn.svg;
    if (drawn.error.empty() == svg.empty() ||
        (!svg.empty() && (!svg.starts_with("<?xml") || !svg.ends_with("</svg>\n") ||
                          svg.find("nan") != std::string_view::npos ||
                          svg.find("inf") != std::string_view::npos))) {
        (void)std::fprintf(stderr, "picture_fuzz: bad picture for input:\n%.*s\n",
                           static_cast<int>(size), text.data());
        std::abort();
    }
    return 0;
}
