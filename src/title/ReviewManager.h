#pragma once

namespace mivora::title {

// Opens the app's page in the store, where the user can write a review.
class ReviewManager {
public:
    static ReviewManager& Instance();

    void Open();

private:
    ReviewManager() = default;
};

} // namespace mivora::title
