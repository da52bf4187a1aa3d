#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/Texture2D.h"

namespace eng {

namespace {

constexpr size_t kInitialVertexCapacity = 8192;
constexpr float kSnapsPerPixel = 64;

// To the nearest 1/64 pixel; a plain conversion, cheaper than std::round.
float snapped(float coordinate) {
  const float scaled = coordinate * kSnapsPerPixel;
  return float(long(scaled + (scaled >= 0 ? 0.5f : -0.5f))) * (1 / kSnapsPerPixel);
}

SDL_BlendFactor toSdlFactor(BlendFactor factor) {
  switch (factor) {
    case BlendFactor::Zero: return SDL_BLENDFACTOR_ZERO;
    case BlendFactor::One: return SDL_BLENDFACTOR_ONE;
    case BlendFactor::SrcColor: return SDL_BLENDFACTOR_SRC_COLOR;
    case BlendFactor::OneMinusSrcColor: return SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SrcAlpha: return SDL_BLENDFACTOR_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha: return SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstColor: return SDL_BLENDFACTOR_DST_COLOR;
    case BlendFactor::OneMinusDstColor: return SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR;
    case BlendFactor::DstAlpha: return SDL_BLENDFACTOR_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha: return SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA;
  }
  return SDL_BLENDFACTOR_ONE;
}

// The standard SDL modes cover what the game uses and work on every back end
// (the software renderer knows no other); anything else is composed and, where
// unsupported, falls back to normal blending when the batch is sent.
SDL_BlendMode toSdlBlendMode(BlendFunc blend) {
  const bool sourceByAlpha = blend.src == BlendFactor::SrcAlpha || blend.src == BlendFactor::One;
  if (sourceByAlpha && blend.dst == BlendFactor::OneMinusSrcAlpha) return SDL_BLENDMODE_BLEND;
  if (sourceByAlpha && blend.dst == BlendFactor::One) return SDL_BLENDMODE_ADD;
  if (blend == BlendFunc::opaque()) return SDL_BLENDMODE_NONE;
  if (blend == BlendFunc::multiply() || blend == BlendFunc{BlendFactor::Zero, BlendFactor::SrcColor})
    return SDL_BLENDMODE_MOD;
  SDL_BlendFactor src = toSdlFactor(blend.src), dst = toSdlFactor(blend.dst);
  return SDL_ComposeCustomBlendMode(src, dst, SDL_BLENDOPERATION_ADD, src, dst, SDL_BLENDOPERATION_ADD);
}

SDL_Color toSdlColor(Color4B c) { return {c.r, c.g, c.b, c.a}; }

struct CornerTexCoords {
  Point bottomLeft, bottomRight, topLeft, topRight;
};

// The corners of a node-space rectangle in world space.
Quad quadOf(const Rect& localRect, const AffineTransform& nodeToWorld, Color4B color, const CornerTexCoords& tex) {
  return {
      {nodeToWorld.apply(Point{localRect.getMinX(), localRect.getMinY()}), color, tex.bottomLeft},
      {nodeToWorld.apply(Point{localRect.getMaxX(), localRect.getMinY()}), color, tex.bottomRight},
      {nodeToWorld.apply(Point{localRect.getMinX(), localRect.getMaxY()}), color, tex.topLeft},
      {nodeToWorld.apply(Point{localRect.getMaxX(), localRect.getMaxY()}), color, tex.topRight},
  };
}

// Whether the quad's bottom edge runs mostly vertically on screen while its
// texture runs along u there, or the other way round.
bool swapsTextureAxes(const Quad& quad) {
  const Point edge = quad.bottomRight.position - quad.bottomLeft.position;
  const Point texture = quad.bottomRight.texCoord - quad.bottomLeft.texCoord;
  return (std::abs(edge.x) >= std::abs(edge.y)) != (std::abs(texture.x) >= std::abs(texture.y));
}

}  // namespace

Renderer::Renderer(SDL_Renderer* target, Size size) : target_(target), size_(size) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(target, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  vertices_.reserve(kInitialVertexCapacity);
  indices_.reserve(kInitialVertexCapacity * 3 / 2);
  linePoints_.reserve(256);
  clipStack_.reserve(8);
}

Renderer::~Renderer() { releaseDeviceTextures(); }

void Renderer::releaseDeviceTextures() {
  // What is still batched was meant for the old textures: dropped, not sent.
  vertices_.clear();
  indices_.clear();
  batchTexture_ = nullptr;
  std::vector<Texture2D*> uploaded = std::move(uploadedTextures_);
  uploadedTextures_.clear();
  for (Texture2D* texture : uploaded) texture->releaseDeviceTexture();
}

void Renderer::beginFrame(Color4B clearColor) {
  vertices_.clear();
  indices_.clear();
  stats_ = {};
  clipStack_.clear();
  SDL_RenderSetClipRect(target_, nullptr);
  SDL_SetRenderDrawColor(target_, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
  SDL_RenderClear(target_);
}

void Renderer::flush() {
  if (!indices_.empty()) {
    SDL_Texture* device = batchTexture_ ? batchTexture_->deviceTexture_ : nullptr;
    if (device) {
      if (SDL_SetTextureBlendMode(device, batchMode_) != 0) SDL_SetTextureBlendMode(device, SDL_BLENDMODE_BLEND);
    } else if (SDL_SetRenderDrawBlendMode(target_, batchMode_) != 0) {
      SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(target_, device, vertices_.data(), int(vertices_.size()), indices_.data(),
                       int(indices_.size()));
    stats_.drawCalls += 1;
    stats_.triangles += int(indices_.size() / 3);
  }
  vertices_.clear();
  indices_.clear();
}

bool Renderer::switchBatch(Texture2D* texture, SDL_BlendMode mode) {
  if (texture != batchTexture_ || mode != batchMode_) {
    flush();
    batchTexture_ = texture;
    batchMode_ = mode;
  }
  return !texture || texture->deviceTextureFor(*this);
}

void Renderer::appendVertex(const Vertex& vertex) {
  Point p = worldToTarget(vertex.position);
  if (software_) {
    // Rounding noise (a quarter turn leaves 1e-6 here and there) would keep
    // an upright quad from being copied as the rectangle it is.
    p = {snapped(p.x), snapped(p.y)};
  }
  vertices_.push_back(SDL_Vertex{{p.x, p.y}, toSdlColor(vertex.color), {vertex.texCoord.x, vertex.texCoord.y}});
}

void Renderer::drawQuad(Texture2D* texture, const Quad& quad, BlendFunc blend) {
  if (texture && swapsTextureAxes(quad)) {
    if (software_) {
      drawTransposed(texture, quad, blend);
    } else {
      drawUnsharedQuad(texture, quad, blend);
    }
    return;
  }
  if (!switchBatch(texture, toSdlBlendMode(blend))) return;
  const int base = int(vertices_.size());
  appendVertex(quad.bottomLeft);
  appendVertex(quad.bottomRight);
  appendVertex(quad.topLeft);
  appendVertex(quad.topRight);
  for (int corner : {0, 1, 2, 1, 3, 2}) indices_.push_back(base + corner);
}

void Renderer::drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                             int indexCount, BlendFunc blend) {
  if (vertexCount <= 0 || indexCount <= 0 || !switchBatch(texture, toSdlBlendMode(blend))) return;
  const int base = int(vertices_.size());
  for (int i = 0; i < vertexCount; ++i) appendVertex(vertices[i]);
  auto valid = [vertexCount](int index) { return index >= 0 && index < vertexCount; };
  // Whole triangles only: one with an index out of range is left out.
  for (int i = 0; i + 2 < indexCount; i += 3) {
    if (!valid(indices[i]) || !valid(indices[i + 1]) || !valid(indices[i + 2])) continue;
    for (int corner = 0; corner < 3; ++corner) indices_.push_back(base + indices[i + corner]);
  }
}

void Renderer::drawTexture(Texture2D* texture, const TextureRegion& region, const Rect& localRect,
                           const AffineTransform& nodeToWorld, Color4B color, BlendFunc blend) {
  if (!texture) return;
  const float textureWidth = float(texture->getPixelsWide()), textureHeight = float(texture->getPixelsHigh());
  const Size stored = region.rotated ? Size{region.rect.size.height, region.rect.size.width} : region.rect.size;
  const float left = region.rect.origin.x / textureWidth;
  const float right = (region.rect.origin.x + stored.width) / textureWidth;
  const float top = region.rect.origin.y / textureHeight;
  const float bottom = (region.rect.origin.y + stored.height) / textureHeight;

  // Texture coordinates of the upright picture's corners.
  Point topLeft{left, top}, topRight{right, top}, bottomLeft{left, bottom}, bottomRight{right, bottom};
  if (region.rotated) {
    topLeft = {right, top};
    topRight = {right, bottom};
    bottomLeft = {left, top};
    bottomRight = {left, bottom};
  }
  if (region.flipX) {
    std::swap(topLeft, topRight);
    std::swap(bottomLeft, bottomRight);
  }
  if (region.flipY) {
    std::swap(topLeft, bottomLeft);
    std::swap(topRight, bottomRight);
  }

  drawQuad(texture, quadOf(localRect, nodeToWorld, color, {bottomLeft, bottomRight, topLeft, topRight}), blend);
}

// SDL's software renderer turns two triangles that share an edge and form an
// upright rectangle into a plain copy, which can flip but not turn the
// texture: a quad whose texture runs across it the other way round (a
// rotated frame, a node turned a quarter) would come out mirrored along its
// diagonal. Its triangle filler, used otherwise, samples a texel or two off.
// Drawn from the transposed texture, the same quad runs along its texture
// again and is copied exactly.
void Renderer::drawTransposed(Texture2D* texture, const Quad& quad, BlendFunc blend) {
  Texture2D* transposed = texture->transposed();
  if (!transposed) {
    drawUnsharedQuad(texture, quad, blend);
    return;
  }
  Quad swapped = quad;
  for (Vertex* v : {&swapped.bottomLeft, &swapped.bottomRight, &swapped.topLeft, &swapped.topRight})
    v->texCoord = {v->texCoord.y, v->texCoord.x};
  drawQuad(transposed, swapped, blend);
}

// Triangles with vertices of their own are never taken for a rectangle, so a
// turned texture cannot be mirrored by any back end's rectangle shortcut;
// used where no transposed copy is at hand.
void Renderer::drawUnsharedQuad(Texture2D* texture, const Quad& quad, BlendFunc blend) {
  static constexpr int kIndices[6] = {0, 1, 2, 3, 4, 5};
  const Vertex corners[6] = {quad.bottomLeft, quad.bottomRight, quad.topLeft,
                             quad.bottomRight, quad.topRight, quad.topLeft};
  drawTriangles(texture, corners, 6, kIndices, 6, blend);
}

void Renderer::drawSolidRect(const Rect& localRect, const AffineTransform& nodeToWorld, Color4B color,
                             BlendFunc blend) {
  drawQuad(nullptr, quadOf(localRect, nodeToWorld, color, {}), blend);
}

void Renderer::convertPoints(const Point* worldPoints, int count, bool closed) {
  linePoints_.clear();
  for (int i = 0; i < count; ++i) {
    Point p = worldToTarget(worldPoints[i]);
    linePoints_.push_back({p.x, p.y});
  }
  if (closed && count > 1) linePoints_.push_back(linePoints_.front());
}

void Renderer::drawLines(const Point* worldPoints, int count, Color4B color, bool closed) {
  if (count < 2) return;
  flush();
  convertPoints(worldPoints, count, closed);
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(target_, color.r, color.g, color.b, color.a);
  SDL_RenderDrawLinesF(target_, linePoints_.data(), int(linePoints_.size()));
  stats_.drawCalls += 1;
}

void Renderer::drawPoints(const Point* worldPoints, int count, Color4B color) {
  if (count < 1) return;
  flush();
  convertPoints(worldPoints, count, false);
  SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(target_, color.r, color.g, color.b, color.a);
  SDL_RenderDrawPointsF(target_, linePoints_.data(), int(linePoints_.size()));
  stats_.drawCalls += 1;
}

void Renderer::pushClipRect(const Rect& worldRect) {
  flush();
  const int x0 = int(std::floor(worldRect.getMinX())), x1 = int(std::ceil(worldRect.getMaxX()));
  const int y0 = int(std::floor(size_.height - worldRect.getMaxY()));
  const int y1 = int(std::ceil(size_.height - worldRect.getMinY()));
  SDL_Rect clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  if (!clipStack_.empty() && !SDL_IntersectRect(&clip, &clipStack_.back(), &clip)) clip = {0, 0, 0, 0};
  clipStack_.push_back(clip);
  applyClip();
}

void Renderer::popClipRect() {
  if (clipStack_.empty()) return;
  flush();
  clipStack_.pop_back();
  applyClip();
}

void Renderer::applyClip() {
  if (clipStack_.empty()) {
    SDL_RenderSetClipRect(target_, nullptr);
    return;
  }
  // SDL treats an empty clip rectangle as "no clipping"; a zero-sized clip
  // must hide everything, so park it outside the target instead.
  SDL_Rect clip = clipStack_.back();
  if (clip.w == 0 || clip.h == 0) clip = {-2, -2, 1, 1};
  SDL_RenderSetClipRect(target_, &clip);
}

void Renderer::trackTexture(Texture2D* texture) { uploadedTextures_.push_back(texture); }

void Renderer::forgetTexture(Texture2D* texture) {
  if (texture == batchTexture_) {
    flush();
    batchTexture_ = nullptr;
  }
  std::erase(uploadedTextures_, texture);
}

}  // namespace eng
