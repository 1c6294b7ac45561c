// SPDX-FileCopyrightText: The Tervalo developers
// SPDX-License-Identifier: MIT
// A peer from another toolkit: a GTK 3 window of the main window's size with
// a label and a button, placed as in the bare Qt window.
#include <gtk/gtk.h>

int main(int argc, char* argv[]) {
    gtk_init(&argc, &argv);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(reinterpret_cast<GtkWindow*>(window), 325, 208);
    GtkWidget* fixed = gtk_fixed_new();
    GtkWidget* label = gtk_label_new("Host");
    GtkWidget* button = gtk_button_new_with_label("GO");
    gtk_widget_set_size_request(button, 64, 22);
    gtk_fixed_put(reinterpret_cast<GtkFixed*>(fixed), label, 32, 48);
    gtk_fixed_put(reinterpret_cast<GtkFixed*>(fixed), button, 240, 40);
    gtk_container_add(reinterpret_cast<GtkContainer*>(window), fixed);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
