#pragma once

#include <vector>

#include <SDL_blendmode.h>
#include <SDL_rect.h>
#include <SDL_render.h>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/render/BlendFunc.h"

namespace eng {

class Texture2D;

// A corner of a drawn triangle: position in world points (y up, origin
// bottom-left), colour (multiplies the texture) and texture coordinate
// (0..1, v down from the image's top).
struct Vertex {
  Point position;
  Color4B color;
  Point texCoord;
};

// Drawn as the triangles (bottomLeft, bottomRight, topLeft) and
// (bottomRight, topRight, topLeft).
struct Quad {
  Vertex bottomLeft;
  Vertex bottomRight;
  Vertex topLeft;
  Vertex topRight;
};

// A picture inside a texture, in texture pixels measured from the image's
// top-left. `rect.size` is the picture's upright size; a rotated picture is
// stored turned 90 degrees clockwise and so covers rect.size swapped.
struct TextureRegion {
  Rect rect;
  bool rotated = false;
  bool flipX = false;
  bool flipY = false;
};

// The vertex colour of a node drawn with `color` at a displayed opacity in 0..1.
inline Color4B displayedColor(Color3B color, float displayedOpacity) {
  const float clamped = displayedOpacity < 0 ? 0 : displayedOpacity > 1 ? 1 : displayedOpacity;
  return {color, uint8_t(clamped * 255.0f + 0.5f)};
}

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
};

// Draws the scene graph onto an SDL renderer. World coordinates are points,
// y up, origin at the bottom-left of a target `size` points large; there is
// no scale of its own (the window letterboxes the target). Consecutive
// geometry with the same texture and blend mode goes out as one
// SDL_RenderGeometry call; the buffers keep their capacity from frame to
// frame, so a steady scene allocates nothing.
class Renderer {
public:
  Renderer(SDL_Renderer* target, Size size);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  SDL_Renderer* getSDLRenderer() const { return target_; }
  Size getSize() const { return size_; }
  void setSize(Size size) { size_ = size; }

  // Clears the target and starts counting a new frame.
  void beginFrame(Color4B clearColor = {0, 0, 0, 255});
  // Sends what is still batched; call before reading pixels or presenting.
  void endFrame() { flush(); }
  void flush();
  const RenderStats& getFrameStats() const { return stats_; }

  // A rectangle of node space showing `region` of the texture.
  void drawTexture(Texture2D* texture, const TextureRegion& region, const Rect& localRect,
                   const AffineTransform& nodeToWorld, Color4B color, BlendFunc blend);
  // A rectangle of node space filled with `color`.
  void drawSolidRect(const Rect& localRect, const AffineTransform& nodeToWorld, Color4B color,
                     BlendFunc blend = BlendFunc::normal());
  // texture may be null for flat colour.
  void drawQuad(Texture2D* texture, const Quad& quad, BlendFunc blend);
  void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                     int indexCount, BlendFunc blend);
  // One-pixel lines through world points; `closed` joins the last to the first.
  void drawLines(const Point* worldPoints, int count, Color4B color, bool closed);
  void drawPoints(const Point* worldPoints, int count, Color4B color);

  // Restricts drawing to a world rectangle (intersected with the enclosing clip).
  void pushClipRect(const Rect& worldRect);
  void popClipRect();

  Point worldToTarget(Point world) const { return {world.x, size_.height - world.y}; }

  // Drops the device copies of every texture (the drawing context was lost);
  // each is uploaded again from its pixels when next drawn.
  void releaseDeviceTextures();
  size_t getUploadedTextureCount() const { return uploadedTextures_.size(); }

private:
  friend class Texture2D;
  void trackTexture(Texture2D* texture);
  void forgetTexture(Texture2D* texture);

  // False when the texture cannot be uploaded; the geometry is then skipped.
  bool switchBatch(Texture2D* texture, SDL_BlendMode mode);
  void appendVertex(const Vertex& vertex);
  void drawUnsharedQuad(Texture2D* texture, const Quad& quad, BlendFunc blend);
  void drawTransposed(Texture2D* texture, const Quad& quad, BlendFunc blend);
  void applyClip();
  void convertPoints(const Point* worldPoints, int count, bool closed);

  SDL_Renderer* target_;
  bool software_ = false;
  Size size_;
  RenderStats stats_;

  Texture2D* batchTexture_ = nullptr;
  SDL_BlendMode batchMode_ = SDL_BLENDMODE_BLEND;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<SDL_FPoint> linePoints_;
  std::vector<SDL_Rect> clipStack_;

  std::vector<Texture2D*> uploadedTextures_;
};

}  // namespace eng
