#include "platform/render/gl/GlStreamBuffer.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace engine::gl {

StreamBuffer::Span StreamBuffer::Write(const void* data, std::size_t bytes) {
    Slot& s = _slots[_current];
    if (!s.id) glGenBuffers(1, &s.id);
    glBindBuffer(GL_ARRAY_BUFFER, s.id);
    const std::size_t at = (s.used + 15) & ~std::size_t(15);
    if (at + bytes > s.capacity) {
        if (s.used > 0) {
            // What this frame wrote stays where it is (its spans name that buffer) until the slot
            // comes round again; the rest of the frame goes into a bigger one.
            s.retired.push_back(s.id);
            glGenBuffers(1, &s.id);
            glBindBuffer(GL_ARRAY_BUFFER, s.id);
        }
        s.capacity = std::max({s.capacity * 2, bytes * 2, std::size_t(64 * 1024)});
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(s.capacity), nullptr, GL_DYNAMIC_DRAW);
        ++_allocations;
        s.used = 0;
        return Write(data, bytes);
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, GLintptr(at), GLsizeiptr(bytes), data);
    s.used = at + bytes;
    return {s.id, at};
}

void StreamBuffer::NextFrame() {
    _current = (_current + 1) % kRing;
    Slot& s = _slots[_current];
    s.used = 0;
    if (!s.retired.empty()) glDeleteBuffers(GLsizei(s.retired.size()), s.retired.data());
    s.retired.clear();
}

void StreamBuffer::Release() {
    for (Slot& s : _slots) {
        if (s.id) glDeleteBuffers(1, &s.id);
        if (!s.retired.empty()) glDeleteBuffers(GLsizei(s.retired.size()), s.retired.data());
        s = {};
    }
}

}  // namespace engine::gl
