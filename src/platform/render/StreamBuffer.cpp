#include "platform/render/StreamBuffer.h"

#include "platform/render/gl.h"

#include <algorithm>
#include <cstring>

namespace engine::render {

StreamBuffer::~StreamBuffer() {
  if (buffer_) glDeleteBuffers(1, &buffer_);
}

void StreamBuffer::Init() {
  if (!buffer_) glGenBuffers(1, &buffer_);
}

void StreamBuffer::BeginFrame() {
  lastFrameBytes_ = frameBytes_;
  frameBytes_ = 0;
}

std::size_t StreamBuffer::Write(const void* data, std::size_t bytes, std::size_t alignment) {
  alignment = std::max<std::size_t>(alignment, 1);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  std::size_t offset = (used_ + alignment - 1) / alignment * alignment;
  if (offset + bytes > capacity_) {
    // What is written so far may still be read by draws in flight: new storage, never an overwrite.
    const std::size_t frame = std::max(lastFrameBytes_, frameBytes_ + bytes + alignment);
    std::size_t wanted = std::max(kMinimumBytes, capacity_);
    while (wanted < frame * kFramesAhead) wanted *= 2;
    capacity_ = wanted;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    offset = 0;
  }
  if (bytes > 0 && !kMapStreamWrites) {
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
  } else if (bytes > 0) {
    // Nothing before `offset + bytes` that a draw reads is touched, so the driver need not wait.
    void* target = glMapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes),
                                    GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
    if (target) std::memcpy(target, data, bytes);
    // An unmap may report the storage lost (a display mode change, say): the copy is made again.
    if (!target || glUnmapBuffer(GL_ARRAY_BUFFER) == GL_FALSE) {
      glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
    }
  }
  used_ = offset + bytes;
  frameBytes_ += bytes;
  return offset;
}

}  // namespace engine::render
