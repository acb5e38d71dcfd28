#pragma once
// A list of texts, each with an optional object pointer, as list controls hold their items.

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/SysUtils.h"

#include <functional>
#include <vector>

class EStringListError : public Exception {
public:
    using Exception::Exception;
};

class TStrings : public TObject {
public:
    int getCount() const { return static_cast<int>(items_.size()); }
    // Throws EStringListError for an index out of range.
    AnsiString getString(int index) const;
    void setString(int index, const AnsiString& text);
    void* getObject(int index) const;
    void setObject(int index, void* object);

    int Add(const AnsiString& text);
    int AddObject(const AnsiString& text, void* object);
    void Insert(int index, const AnsiString& text);
    void Delete(int index);
    void Clear();
    // Without case; -1 when absent.
    int IndexOf(const AnsiString& text) const;
    void Assign(const TStrings& other);

    // Lines joined by CR LF, each ended by one.
    AnsiString getText() const;

    // Called after every change, for the control that shows the list.
    std::function<void()> OnChange;

private:
    struct Item {
        AnsiString text;
        void* object = nullptr;
    };
    void Check(int index) const;
    void Changed();
    std::vector<Item> items_;
};
