#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

// The line icons of the main screen, drawn by the program so that they look
// the same on every system and need no icon font.
enum class FrameIcon {
    Menu,
    Account,
    Check,
    Search,
    ChevronLeft,
    ChevronRight,
    ArrowBack,
    ArrowForward,
    Calendar,
    CalendarCancel,
    MoreVert,
    MoreHoriz,
    Refresh,
    Plus,
    Minus,
    Restore,
    NetworkOff,
    Money,
    Settings,
    ImportExport,
    List,
    Update,
    Display,
    Power,
    ExpandLess,
    ExpandMore,
    Person,
    Clock,
    Paw,
    Scissors,
    Cancel,
    Phone,
    Smartphone,
    Home,
    Mail,
    Save,
    Close,
    RemoveCircle,
    Timer,
    Cat,
    CameraAdd,
    Delete,
    AttachFile,
    Merge,
    Dog,
    Sms,
    Directions,
    DropDown,
    DragHandle,
    History,
    Copy,
    Paste,
    Sun,
    ThumbUp,
    Cup,
    Meal,
    NoteAdd,
    FolderOpen,
};

// The icon in `color`, `size` logical pixels square, drawn at twice the
// resolution for high-density screens.
QPixmap frameIconPixmap(FrameIcon icon, const QColor &color, int size = 24);
QIcon frameIcon(FrameIcon icon, const QColor &color, int size = 24);
