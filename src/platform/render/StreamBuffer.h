#pragma once
// A vertex buffer that the draws of a frame share, each writing its data behind the one before: no
// write waits for an earlier draw's reads, and the driver makes no new storage per draw. Only when
// the next data no longer fits behind what is written is the storage orphaned (given back to the
// driver and taken anew), sized then for a few frames of writes so that this stays rare.
// GL 3.3 core / GLES 3.0 calls only (on the desktop ranges mapped unsynchronised, nothing mapped
// persistently; in the browser plain sub-data writes, see render/gl.h). The
// GL context must be current for every call, the destructor included.
#include <cstddef>

namespace engine::render {

class StreamBuffer {
 public:
  StreamBuffer() = default;
  ~StreamBuffer();
  StreamBuffer(const StreamBuffer&) = delete;
  StreamBuffer& operator=(const StreamBuffer&) = delete;

  void Init();
  // Marks where a frame starts, so the storage can be sized by what a frame writes.
  void BeginFrame();
  // Copies `bytes` in at an offset that is a multiple of `alignment` and returns that offset. The
  // buffer is left bound to GL_ARRAY_BUFFER.
  std::size_t Write(const void* data, std::size_t bytes, std::size_t alignment);
  unsigned buffer() const { return buffer_; }
  std::size_t capacity() const { return capacity_; }

 private:
  // Frames of writes the storage holds once it has had to be orphaned.
  static constexpr std::size_t kFramesAhead = 4;
  static constexpr std::size_t kMinimumBytes = 64 * 1024;

  unsigned buffer_ = 0;
  std::size_t capacity_ = 0, used_ = 0;
  std::size_t frameBytes_ = 0, lastFrameBytes_ = 0;
};

}  // namespace engine::render
