#include "palette.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using rgb = std::array<double, 3>;
using matrix = std::array<rgb, 3>;

// sRGB with its transfer curve removed, each channel in 0..1.
rgb linear_srgb(const char* hex)
{
    const long packed = std::strtol(hex + 1, nullptr, 16);
    rgb linear{};
    for (std::size_t i = 0; i < 3; ++i) {
        const double c = static_cast<double>((packed >> (16 - 8 * i)) & 0xff) / 255;
        linear[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return linear;
}

// Machado, Oliveira and Fernandes (2009): how a colour looks with each
// common colour-vision deficiency at full severity, on linear RGB.
struct vision {
    const char* name;
    matrix simulation;
};

const vision visions[] = {
    {"normal vision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
};

rgb simulated(const matrix& m, const rgb& c)
{
    rgb seen{};
    for (std::size_t row = 0; row < 3; ++row)
        seen[row] = std::clamp(m[row][0] * c[0] + m[row][1] * c[1] + m[row][2] * c[2], 0.0, 1.0);
    return seen;
}

// CIELAB under D65 from linear RGB.
rgb cielab(const rgb& c)
{
    const double x = 0.4124 * c[0] + 0.3576 * c[1] + 0.1805 * c[2];
    const double y = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
    const double z = 0.0193 * c[0] + 0.1192 * c[1] + 0.9505 * c[2];
    const auto f = [](double t) {
        constexpr double delta = 6.0 / 29;
        return t > delta * delta * delta ? std::cbrt(t) : t / (3 * delta * delta) + 4.0 / 29;
    };
    const double fx = f(x / 0.95047);
    const double fy = f(y / 1.0);
    const double fz = f(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// CIE76: the distance between two colours in CIELAB.
double delta_e(const rgb& a, const rgb& b)
{
    const rgb p = cielab(a);
    const rgb q = cielab(b);
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

// WCAG 2's contrast of a colour against the white page.
double contrast_on_white(const rgb& c)
{
    const double luminance = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
    return 1.05 / (luminance + 0.05);
}

// The colours a reader tells apart: each line's that draws, and the
// marks' and words' black.  The end line, all zeros, never draws.
const std::array<std::string, 5> drawn_colours = {colours[0], colours[1], colours[2], colours[3],
                                                  "#000000"};

TEST(palette, every_two_colours_differ_by_15_in_every_vision)
{
    for (const vision& v : visions)
        for (std::size_t i = 0; i < drawn_colours.size(); ++i)
            for (std::size_t k = i + 1; k < drawn_colours.size(); ++k) {
                const double difference =
                    delta_e(simulated(v.simulation, linear_srgb(drawn_colours[i].c_str())),
                            simulated(v.simulation, linear_srgb(drawn_colours[k].c_str())));
                EXPECT_GE(difference, 15)
                    << drawn_colours[i] << " and " << drawn_colours[k] << " in " << v.name;
            }
}

TEST(palette, every_line_colour_stands_3_to_1_on_white)
{
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_GE(contrast_on_white(linear_srgb(colours[i])), 3) << colours[i];
}

// The formulas themselves, on the figures they are known by: the old
// palette's blue and purple came within 5.7 of each other for protanopia,
// black stands 21:1 against white, and white is 100 from black.
TEST(palette, the_formulas_give_known_figures)
{
    const matrix& protanopia = visions[1].simulation;
    EXPECT_NEAR(delta_e(simulated(protanopia, linear_srgb("#1f77b4")),
                        simulated(protanopia, linear_srgb("#9467bd"))),
                5.7, 0.05);
    EXPECT_DOUBLE_EQ(contrast_on_white(linear_srgb("#000000")), 21);
    // The matrix's four-digit coefficients leave white a millionth off.
    EXPECT_NEAR(delta_e(linear_srgb("#000000"), linear_srgb("#ffffff")), 100, 1e-5);
}

} // namespace
