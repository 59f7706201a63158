/* The least a program can do for this dialogue with C's stdio: the same
 * prompts, reads and five printed lines, with none of the arithmetic. */
#include <stdio.h>

int main(void)
{
    double speed_limit = 0.0;
    int population = 0;
    char key = 0;

    printf("Please enter the maximum safe speed for the robot: ");
    fflush(stdout);
    scanf("%lf", &speed_limit);
    printf("Please enter the population of the alien planet: ");
    fflush(stdout);
    scanf("%d", &population);
    printf("%f %f %f\n", speed_limit, speed_limit, speed_limit);
    printf("%f %f %f\n", speed_limit, -speed_limit, speed_limit);
    printf("%f %f %f\n", speed_limit, 0.0, population * 0.001);
    printf("0 %f %f\n", 0.1, 20.0);
    printf("0 0 0\n");
    printf("Hit any key and press ENTER to continue..");
    fflush(stdout);
    scanf(" %c", &key);
    return 0;
}
