#pragma once

#include <memory>

namespace mivora::engine {

// Common base of entities and components: what a weak reference needs to know.
// Destroy marks an object at once (so references report it) and frees it at the end of the frame.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    bool IsDestroyed() const { return destroyed_; }

protected:
    void MarkDestroyed() { destroyed_ = true; }

private:
    bool destroyed_ = false;
};

} // namespace mivora::engine
