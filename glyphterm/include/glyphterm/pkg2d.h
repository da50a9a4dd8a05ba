// The 2D drawing package that Glyphterm exports beside its entry points:
// other code of the simulation framework draws straight into plane 1 of a
// bound terminal, through a stack of 4 x 4 float matrices.
//
//   PKG2D_init(0);                           // terminal 0 of TovRun's table
//   PKG2D_translate(offset);                 // push
//   PKG2D_transform(n, xy);                  // into the point buffer
//   PKG2D_pop_transform();
//
// Points and vectors are float pairs (x, y); angles are in degrees.
#pragma once
#include <cstdint>

#include "glyphterm/glyphterm.h"

extern "C" {

// What PKG2D_init answers: the pixels of the draw target, its row length
// and its height.
struct Pkg2dTarget {
  uint8_t* pPixels;
  int32_t lRowLength;
  int32_t lHeight;
};

// Binds terminal `index` of TovRun's table; null when it cannot be drawn on.
GLYPHTERM_API Pkg2dTarget* PKG2D_init(int32_t index);
GLYPHTERM_API int32_t PKG2D_FinImage(void);
GLYPHTERM_API void PKG2D_InitModif(int32_t x1, int32_t x2, int32_t y2, int32_t y1);

GLYPHTERM_API void PKG2D_init_transform(void);
GLYPHTERM_API void PKG2D_push_transform(const float* abcdef9);
GLYPHTERM_API void PKG2D_push_transform4(const float* m16);
GLYPHTERM_API void PKG2D_push_anim(const float* r9);
GLYPHTERM_API void PKG2D_push_anim4(const float* m16);
GLYPHTERM_API void PKG2D_push_null_anim(void);
// Answers the new top index.
GLYPHTERM_API int32_t PKG2D_pop_transform(void);
GLYPHTERM_API void PKG2D_rotate(const float* centre, float degrees);
GLYPHTERM_API void PKG2D_rotate_x(const float* point, float degrees);
GLYPHTERM_API void PKG2D_rotate_y(const float* point, float degrees);
GLYPHTERM_API void PKG2D_translate(const float* vector);
GLYPHTERM_API void PKG2D_scale(const float* centre, float kx, float ky);

// Transforms into the point buffer; answers the points stored (at most 2000).
GLYPHTERM_API int32_t PKG2D_transform(int32_t count, const float* xy);
// Transforms the points in place without rounding; answers 0.
GLYPHTERM_API int32_t PKG2D_proj(int32_t count, float* xy);
// The top matrix without perspective, on one point; answers 0.
GLYPHTERM_API int32_t PKG2D_proj_mark(const float* src, float* dst);
GLYPHTERM_API void PKG2D_proj_oeil(const float* eye, int32_t on);

GLYPHTERM_API void PKG2D_set_clip_rect(const float* corner1, const float* corner2);
GLYPHTERM_API int32_t PKG2D_set_draw_color(int32_t colour);
GLYPHTERM_API int32_t PKG2D_set_fill_color(int32_t colour);

// Drawing through the shapes of the window's draw buffer.
GLYPHTERM_API void PKG2D_draw_points(int32_t count, const float* xy);
GLYPHTERM_API void PKG2D_draw_lines(int32_t count, const float* xy);
GLYPHTERM_API void PKG2D_draw_polyline(int32_t count, const float* xy);
GLYPHTERM_API void PKG2D_fill_polygon(int32_t count, const float* xy);
GLYPHTERM_API void PKG2D_fill_rect(const float* corner1, const float* corner2);
GLYPHTERM_API void PKG2D_draw_circle(const float* centre, float radius);
GLYPHTERM_API void PKG2D_fill_circle(const float* centre, float radius);
// Anti-aliased lines into plane 1 (the plain calls while anti-aliasing is off).
GLYPHTERM_API void PKG2D_draw_aalines(int32_t count, const float* xy);
GLYPHTERM_API void PKG2D_draw_aapolyline(int32_t count, const float* xy);
GLYPHTERM_API void PKG2D_draw_aalines2(int32_t count, const float* xy);
GLYPHTERM_API void PKG2D_draw_aapolyline2(int32_t count, const float* xy);
// 0/-1 plain, 1/2 anti-aliasing on/off, 3/4 dashes, 5/6 overwrite, else a pattern.
GLYPHTERM_API void PKG2D_set_draw_pattern(int32_t code);

// Point generators: n points into out (2 n floats).
GLYPHTERM_API void PKG2D_circle(int32_t n, float* out, float radius);
GLYPHTERM_API void PKG2D_arc(int32_t n, float* out, float radius, float startDeg, float endDeg);
GLYPHTERM_API void PKG2D_bezier(int32_t n, float* out, const float* control4);

// Stroke text in a 60 x 120 cell, each character moved on by `advance`;
// the anti-aliased form also reads its controls (code 1 and a byte).
GLYPHTERM_API void PKG2D_text(const float* advance, const char* text);
GLYPHTERM_API void PKG2D_aatext(const float* advance, const char* text);

// Bitmap text through the terminal's fonts; the caller's text is only read.
GLYPHTERM_API void PKG2D_bitmap_text(int32_t colour, int32_t font, const float* position,
                                     const float* advance, const float* size, const char* text);

// A sprite of the package: the caller gives the size, the package the rest.
struct Pkg2dSprite {
  int32_t lWidth;
  int32_t lHeight;
  int32_t lRowLength;
  uint8_t* pPixels;
};
GLYPHTERM_API void PKG2D_begin_sprite(Pkg2dSprite* sprite);
GLYPHTERM_API void PKG2D_end_sprite(Pkg2dSprite* sprite);
GLYPHTERM_API void PKG2D_free_sprite(Pkg2dSprite* sprite);
GLYPHTERM_API void PKG2D_draw_sprite(const float* source1, const float* source2, const float* dest,
                                     Pkg2dSprite* sprite);
}
