// Texts of the ray charts: the prefaces of the ray-types and ray-lines families, the
// fourteen ray types, and the paragraphs under each view of the rays charts.
#pragma once

#include "model/bank.h"

// The ray-types preface: three paragraphs, then the line that leads into the list.
inline constexpr int ray_types_paragraph_count = 3;
extern const char *const ray_types_paragraphs[ray_types_paragraph_count];
extern const char *const ray_types_list_intro;

// One entry of the list of ray types, written in the colour of its ray. The text
// opens with the bold label ("~R1A:~"), a blank and the type's name, then describes it.
struct RayTypeItem {
    int colour;
    const char *text;
};
inline constexpr int ray_type_count = 2 * ray_count;
extern const RayTypeItem ray_type_items[ray_type_count];

// The ray-lines preface: one paragraph, closed by the sentence that says how the report
// draws the two lines; the text report has letters where the HTML report has colours.
extern const char *const ray_lines_paragraph;
inline constexpr int ray_lines_drawing_forms = 2; // the text form, then the HTML form
extern const char *const ray_lines_drawing[ray_lines_drawing_forms];

// Paragraphs under the views of the rays charts, in view order: five under the
// current view, then one each under the past, combined, compared and difference views.
inline constexpr int rays_current_paragraph_count = 5;
inline constexpr int rays_view_paragraph_count    = rays_current_paragraph_count + 4;
extern const char *const rays_view_paragraphs[rays_view_paragraph_count];
